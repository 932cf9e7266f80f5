/*
 * Turns the session token into a stored text and back. The token's UTF-8 bytes are sealed by the
 * platform routine and stored as a fixed prefix followed by Base64. On Windows DPAPI does the
 * sealing. Elsewhere libsodium secretbox seals them with a key read from kasa.key in the data
 * directory, creating that file when needed. coz reverses these steps and gives nullopt when any
 * step fails; koru gives an empty text when sealing fails.
 */
#include "service/token_koruma.h"

#include "service/depo.h"

#include <QByteArray>
#include <QFile>

#ifdef Q_OS_WIN
#include "win/dpapi.h"
#else
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace token_koruma {
namespace {

#ifdef Q_OS_WIN
const QString onEk = QStringLiteral("dpapi:");

std::string_view baytlar(const QByteArray& b) {
    return {b.constData(), static_cast<size_t>(b.size())};
}

QString koruPlatform(const QByteArray& acik) {
    const auto kapali = win::dpapiKoru(baytlar(acik));
    if (!kapali) return {};
    // Base64 keeps the binary blob within Latin-1, so the text turns back into the same bytes in
    // coz.
    return onEk + QString::fromLatin1(QByteArray::fromStdString(*kapali).toBase64());
}

std::optional<QByteArray> cozPlatform(const QByteArray& kapali) {
    const auto acik = win::dpapiCoz(baytlar(kapali));
    if (!acik) return std::nullopt;
    return QByteArray::fromStdString(*acik);
}
#else
const QString onEk = QStringLiteral("sodium:");

QString anahtarYolu() {
    return Depo::veriDizini() + QStringLiteral("/kasa.key");
}

// Reads the key, creating it (readable by the user only) when there is none.
std::optional<QByteArray> anahtar(bool olustur) {
    // sodium_init has to succeed before the random and secretbox calls; if it fails, the result is
    // no key.
    if (sodium_init() < 0) return std::nullopt;
    const QByteArray yol = QFile::encodeName(anahtarYolu());
    int fd = ::open(yol.constData(), O_RDONLY | O_CLOEXEC);
    // A key is created only when sealing: a new key made while opening could never open anything
    // stored before it.
    if (fd < 0 && olustur) {
        // O_EXCL makes creation fail if another process made the file since the read attempt;
        // either way the file is opened for reading below, so both processes use the same key.
        fd = ::open(yol.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            QByteArray yeni(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
            randombytes_buf(yeni.data(), static_cast<size_t>(yeni.size()));
            const bool tamam =
                ::write(fd, yeni.constData(), static_cast<size_t>(yeni.size())) == yeni.size() && ::fsync(fd) == 0;
            ::close(fd);
            sodium_memzero(yeni.data(), static_cast<size_t>(yeni.size()));
            // A short write or a failed fsync removes the file, so a partial key is never left to
            // be read later.
            if (!tamam) {
                ::unlink(yol.constData());
                return std::nullopt;
            }
        }
        fd = ::open(yol.constData(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) return std::nullopt;
    QByteArray k(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    const auto okunan = ::read(fd, k.data(), static_cast<size_t>(k.size()));
    ::close(fd);
    // Only the first key-size bytes are read; a shorter file counts as no key.
    if (okunan != k.size()) return std::nullopt;
    return k;
}

QString koruPlatform(const QByteArray& acik) {
    auto k = anahtar(true);
    if (!k) return {};
    // Layout: the nonce, then the output of secretbox_easy, which is MACBYTES longer than the
    // plain text.
    QByteArray kutu(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + acik.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(kutu.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(acik.constData()),
                          static_cast<unsigned long long>(acik.size()), nonce,
                          reinterpret_cast<const unsigned char*>(k->constData()));
    sodium_memzero(k->data(), static_cast<size_t>(k->size()));
    return onEk + QString::fromLatin1(kutu.toBase64());
}

std::optional<QByteArray> cozPlatform(const QByteArray& kutu) {
    // Anything shorter than a nonce plus a MAC can't be a box; this check also keeps the
    // subtractions below from going negative.
    if (kutu.size() < static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    auto k = anahtar(false);
    if (!k) return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(kutu.constData());
    // For example, a 10-byte token sealed into a 50-byte box (24 nonce, 16 MAC) opens back to 10
    // bytes.
    QByteArray acik(kutu.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    const int sonuc =
        crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(acik.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(kutu.size() - crypto_secretbox_NONCEBYTES), nonce,
                                   reinterpret_cast<const unsigned char*>(k->constData()));
    sodium_memzero(k->data(), static_cast<size_t>(k->size()));
    // A wrong key or an altered box fails authentication and gives nullopt, never partly opened
    // bytes.
    if (sonuc != 0) return std::nullopt;
    return acik;
}
#endif

}  // namespace

QString koru(const QString& token) {
    return koruPlatform(token.toUtf8());
}

std::optional<QString> coz(const QString& saklanan) {
    if (!saklanan.startsWith(onEk)) return saklanan;  // written unprotected by an earlier version
    const auto kapali =
        QByteArray::fromBase64Encoding(saklanan.mid(onEk.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!kapali) return std::nullopt;
    auto acik = cozPlatform(*kapali);
    if (!acik) return std::nullopt;
    return QString::fromUtf8(*acik);
}

}  // namespace token_koruma
