#pragma once
// The demo's picture-book illustrations: a small vector painter (smooth-edged shapes) and one
// scene per subject, so that a cover shows what its title tells (a moon with a face, a red boat, a
// cake with candles) and never an id. A scene fits any size: the subject stands in the centred
// square, the sky and the ground fill the rest, so a cover and its wide landing picture match.
#include <string>

struct SDL_Surface;

namespace democontent {

// The subject of a picture for a content's English title, a collection's or a tag's name
// ("moon", "boat", "cake", ...); an unknown title gets "storybook", a pile of books.
std::string SubjectFor(const std::string& title);

// Paints the subject's scene over the whole of an ARGB8888 surface. The same subject and size
// give the same pixels on every run.
void PaintScene(SDL_Surface* surface, const std::string& subject);

} // namespace democontent
