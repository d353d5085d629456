#pragma once
// The "prefab" asset type: object trees in the prefab format, inside content archives (story
// pages, templates) and the app's resources. A prefab from an archive resolves "archive:" assets
// within that same archive, whatever archive is current when it is instantiated.
namespace platform::storage {
void RegisterPrefabLoader();
}
