#pragma once

// Where a picture the service keeps is loaded from: the service origin followed directly by
// the stored path, with nothing put between them.
#include <QString>
#include <QUrl>

#include <optional>

namespace resim {

// The picture's address. Nothing when the path is empty or when the joined text does not stay
// on the origin's scheme, host and port: a stored path such as "@host/x", ".host/x" or ":81/x"
// would move it elsewhere, and a picture is only ever loaded from the service itself.
std::optional<QUrl> adres(const QString& origin, const QString& yol);

}  // namespace resim
