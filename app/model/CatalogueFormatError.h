#pragma once
// A catalogue text or record that cannot be read as the catalogue: the whole file counts as not
// loaded.
#include <stdexcept>

namespace Velmoro::Engine::Ver_2 {

class CatalogueFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Velmoro::Engine::Ver_2
