#pragma once

// The floor with a selected table, for the bill panel and the dialogs it opens.
#include "front/adisyon_panel.h"
#include "front/kasa_ekran.h"
#include "tests/support/bulucu.h"
#include "tests/support/kasa_test.h"

#include "service/bekleme.h"
#include "kit/tema.h"

class KatTest : public KasaTest {
protected:
    void SetUp() override;

    static Json ornekMasalar();
    // Fake answers for the floor's reloads.
    void katCevaplari(const Json& masalar = ornekMasalar(), const Json& cagrilar = Json::array());
    // Logs in, opens the floor and waits for its first load.
    KasaEkran* katiAc(const Json& kullanici = Json{{"rol", "sahip"}, {"isletme_ad", "Deniz Lokanta"}});
    // Selects the table with this bill answer and waits until its panel is shown.
    AdisyonPanel* masaSec(const QString& ad, const Json& adisyon);
    // The panel now on screen (after reloads it is a new one).
    AdisyonPanel* panel() const;
    KasaEkran* kat() const;
};
