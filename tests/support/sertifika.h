#pragma once

#include <QString>

namespace test {

struct TestSertifikasi {
    QString ca, sertifika, anahtar;  // PEM files: the CA, and the server's certificate and key for 127.0.0.1
};

// Makes a test CA and a server certificate for 127.0.0.1 in the folder (openssl).
TestSertifikasi sertifikaUret(const QString& dizin);

}  // namespace test
