#pragma once

// Base fixture of the till's tests: a private preferences store and data folder, a
// fresh session and device settings, and a scripted fake service the client talks to.
#include "service/json.h"
#include "tests/support/gorev.h"
#include "tests/support/sahte_servis.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/kasa_app.h"

#include <memory>

class KasaTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs in through the fake service with this user record.
    void girisYap(const Json& kullanici = Json::object(), const QString& token = QStringLiteral("tok-123"));
    QString yol(const QString& ad) const { return m_dizin.filePath(ad); }

    // Opens the till's window (home screen by the session) and waits until it is shown. It
    // stands at the till's preferred size unless the test wants it fitted to its screen.
    KasaApp* pencereAc();
    // The message bar's text while it is shown, else empty.
    QString mesaj() const;
    bool m_ekranaSigdir = false;

    QTemporaryDir m_dizin;
    std::unique_ptr<SahteServis> servis;
    std::unique_ptr<KasaApp> pencere;
};
