// Everything the recorded voice must be able to say, taken from the program's
// own texts so that the pack made at build time follows them: the sentences
// and the controls' names, the children's messages, the numbers' words.
#pragma once

#include <string>
#include <vector>

namespace colonnix {

// The pieces to record, each once (by its words as Recueil::mots gives them):
// the whole sentences first, then every single word they and the numbers use.
std::vector<std::string> arecord();

}  // namespace colonnix
