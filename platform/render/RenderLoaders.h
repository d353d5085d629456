#pragma once
// The render facility's asset types for content archives and the app's resources:
//   "texture"  a PNG or JPEG entry;
//   "sprite"   fields "texture" (the name of a texture asset of the same container) or an image
//              entry of its own, "rect" [x, y, w, h] in pixels from the bottom-left (default: the
//              whole texture), "pivot" [x, y] (default [0.5, 0.5]), "pixelsPerUnit" (default 100),
//              "border" [left, bottom, right, top] in pixels for sliced images (default none);
//   "material" fields (or a JSON entry, ".mat.json") "shader", "floats" {name: value}, "color"
//              ("#RRGGBBAA" or four floats) and "texture" (a texture asset's name).
// The render facility's registration function registers them with the storage facility;
// RegisterRenderLoaders does it again (after a test unregistered them, say). The "builtin:" address
// scheme gives the sprites of BuiltinSprite.
namespace platform {
void RegisterRenderLoaders();
}
