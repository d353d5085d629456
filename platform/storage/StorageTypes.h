#pragma once
// The registration function of the storage facility, called by the composition root and by the test
// programs that link it: the asset loaders of its built-in types (JSON, text, bytes, prefabs) and
// the "res:" and "archive:" address schemes.
namespace platform {
class TypeRegistry;
}

namespace platform::storage {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace platform::storage
