#pragma once

// End-to-end fixture: the till's client and screens against the reference service
// running on 127.0.0.1 over a fresh copy of its seeded database.
#include "demo/demo_servis.h"
#include "tests/support/kat_fixture.h"

#include <memory>

class UctanUcaTest : public KatTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs a seeded user in through the client ("sahip", "kasiyer", "garson", "mutfak").
    void oturumAc(const QString& kullanici);
    static QString sifre(const QString& kullanici);
    // The table record of this name from the service's list.
    Json masa(const QString& ad);
    // The product record of this name from the menu.
    Json urun(const QString& ad);
    // Sends an order of these products (their first variation, no extras) for the table.
    void siparis(const QString& masaAdi, const QStringList& urunler);
    // The id of the variation or extra of this name among a product's options.
    static qint64 secenek(const Json& liste, const QString& ad);

    std::unique_ptr<demo::DemoServis> demo;
};
