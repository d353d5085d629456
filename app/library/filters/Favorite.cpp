#include "app/library/filters/Favorite.h"

#include "app/foundation/prefs/VelmoroPrefs.h"

namespace Velmoro::Engine::Filter {

// An id never marked reads as not favoured.
bool Favorite::IsFavorite(int id) { return VelmoroPrefs::GetBool(Key(id)); }
void Favorite::MakeFavorite(int id) { VelmoroPrefs::SetBool(Key(id), true); }
void Favorite::UnFavorite(int id) { VelmoroPrefs::SetBool(Key(id), false); }

} // namespace Velmoro::Engine::Filter
