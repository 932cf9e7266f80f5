#include "kit/resim_adresi.h"

namespace resim {

std::optional<QUrl> adres(const QString& origin, const QString& yol) {
    if (yol.isEmpty()) return std::nullopt;
    const QUrl kok(origin, QUrl::StrictMode);
    // Tolerant: a stored name with a blank or a Turkish letter is still an address.
    const QUrl url(origin + yol, QUrl::TolerantMode);
    if (!kok.isValid() || !url.isValid() || url.isRelative()) return std::nullopt;
    if (url.scheme() != kok.scheme() || url.host() != kok.host() || url.port() != kok.port() ||
        !url.userInfo().isEmpty())
        return std::nullopt;
    return url;
}

}  // namespace resim
