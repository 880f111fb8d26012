// The results sheet saved as a picture: a BMP file of 8 bits per pixel with a
// fixed table of 256 colours chosen for the sheet.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace colonnix {

// The 256 colours, as 0xRRGGBB: white, black, the program's named colours and
// the other standard colours first, then a 6 x 6 x 6 colour cube, then greys.
const std::array<std::uint32_t, 256>& paletteresultats();

// Index of the colour of the table nearest to rgb (0xRRGGBB); a colour of the
// table gets its own index.
std::uint8_t indexproche(std::uint32_t rgb);

// A whole BMP file for the picture given as rows of 0xAARRGGBB pixels, alpha
// not premultiplied (the layout of a QImage in RGB32 or ARGB32), pasoctets
// bytes from one row to the next.
// Pixels that are not opaque are laid over white. Empty when the picture is.
std::vector<std::uint8_t> encoderbmp8(const std::uint32_t* argb, int largeur, int hauteur, int pasoctets);

}  // namespace colonnix
