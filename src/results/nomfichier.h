// A file name made from what the child typed, safe to create inside the
// results folder on any usual file system.
#pragma once

#include <cstddef>
#include <string>

namespace colonnix {

// Longest file name, in bytes, that the usual file systems accept.
constexpr std::size_t longueurnommax = 255;

// The name with every character that could leave the folder or that a file
// system refuses replaced by "_": path separators, control characters, the
// characters < > : " | ? * that Windows and FAT keys refuse, bytes that are no
// UTF-8, dots or spaces ending the name, and "." or ".." as a whole name.
// Blanks starting the name go, and a sign that would start a spreadsheet
// formula there (see commeformule) becomes "_". Cut
// at a character boundary to longueurnommax bytes, keeping a ".bmp" ending.
// Everything else, spaces and accents included, is kept as typed.
std::string nomfichiersur(const std::string& nom);

// The title for a file the browser downloads: some browsers make one space of
// two in a download's name, so the two spaces between date and hour (any
// run of spaces) become " à ", the same name in every browser.
std::string titretelechargement(const std::string& titre);

// s cut to at most n bytes, without splitting a UTF-8 character.
void couperaucaractere(std::string& s, std::size_t n);

}  // namespace colonnix
