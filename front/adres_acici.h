#pragma once

#include <QString>

// Opens a web address with the user's default browser, without waiting: "explorer"
// on Windows, the desktop's URL opener (xdg-open) elsewhere. A failure to start is ignored.
void adresAc(const QString& adres);
