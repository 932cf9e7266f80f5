#include "tests/support/sertifika.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace test {
namespace {
// Failures are reported as test failures and do not stop the sequence, so later steps may fail as
// well.
void openssl(const QString& dizin, const QStringList& argumanlar) {
    QProcess p;
    p.setWorkingDirectory(dizin);
    p.start(QStringLiteral("openssl"), argumanlar);
    // Tests may block: this runs before any screen exists.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        ADD_FAILURE() << "openssl " << argumanlar.join(' ').toStdString() << ": "
                      << p.readAllStandardError().toStdString();
}
}  // namespace

TestSertifikasi sertifikaUret(const QString& dizin) {
    // -nodes writes the keys without a passphrase, so QSslKey can load them with no password.
    openssl(dizin, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.crt", "-days",
                    "30", "-subj", "/CN=Test CA", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                    "keyUsage=critical,keyCertSign,cRLSign"});
    openssl(dizin, {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr", "-subj",
                    "/CN=127.0.0.1"});
    // The extension file adds the subjectAltName that clients check against 127.0.0.1.
    QFile ek(dizin + "/server.ext");
    ek.open(QIODevice::WriteOnly);
    ek.write(
        "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
        "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
    ek.close();
    // -CAcreateserial writes a serial file beside the CA the first time it runs.
    openssl(dizin, {"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial", "-out",
                    "server.crt", "-days", "30", "-extfile", "server.ext"});
    // The paths point into the folder, so the folder must outlive every server and client that
    // uses them.
    return {dizin + "/ca.crt", dizin + "/server.crt", dizin + "/server.key"};
}

}  // namespace test
