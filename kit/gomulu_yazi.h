#pragma once

#include <QString>

// Registers the kit's resources (the icon and receipt fonts); calling it again costs nothing. They
// are in this static library, whose registration nothing else pulls in.
void gomuluKaynaklariKaydet();

namespace gomulu_yazi {

// The family of the monospaced font shipped in the program's resources (regular and bold),
// registered on first use. The receipt preview draws the printer's cells with it, so every till
// shows the same paper whatever fonts its system has.
QString esGenislikli();

}  // namespace gomulu_yazi
