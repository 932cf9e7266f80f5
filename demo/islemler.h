#pragma once
// The service's actions, one per /api/v1/*.php path. Each answers the JSON object to send with ok true,
// or throws Red to refuse. The dispatcher (demo_servis.cpp) checks the token and runs each action in
// one transaction; the actions check permissions and input themselves.
#include "demo/baglam.h"
#include "demo/json.h"

namespace demo::islem {

// oturum_islemleri.cpp
Json giris(Baglam& b);
// The user of a bearer token; refuses with "Oturum gecersiz" (401).
Kullanici oturumDogrula(Veritabani& db, const std::string& yetkilendirme);
Json surum(Baglam& b);

// salon_islemleri.cpp
Json masalar(Baglam& b);
Json adisyon(Baglam& b);
Json cagriListe(Baglam& b);
Json cagriGordum(Baglam& b);
Json masaIslem(Baglam& b);

// siparis_islemleri.cpp
Json menu(Baglam& b);
Json urunSecenek(Baglam& b);
Json siparis(Baglam& b);
Json mutfak(Baglam& b);
Json mutfakDurum(Baglam& b);

// odeme_islemleri.cpp
Json odeme(Baglam& b);
Json kismiOdeme(Baglam& b);

// sadakat_islemleri.cpp
Json musteriBul(Baglam& b);
Json sadakatAyar(Baglam& b);
Json sadakatAyarKaydet(Baglam& b);

// yukleme_islemleri.cpp
Json resimYukle(Baglam& b);

// menu_yonetimi.cpp
Json yonetimMenuOku(Baglam& b);
Json yonetimMenu(Baglam& b);
Json topluUrun(Baglam& b);

// personel_islemleri.cpp
Json yonetimPersonelOku(Baglam& b);
Json yonetimPersonel(Baglam& b);

// masa_yonetimi.cpp
Json yonetimMasaOku(Baglam& b);
Json yonetimMasa(Baglam& b);

// stok_islemleri.cpp
Json yonetimStokOku(Baglam& b);
Json yonetimStok(Baglam& b);

// qr_menu_islemleri.cpp
Json menuAyar(Baglam& b);
Json menuAyarKaydet(Baglam& b);
Json yonetimMagazaOku(Baglam& b);
Json yonetimMagaza(Baglam& b);

// rapor_islemleri.cpp
Json yonetimRapor(Baglam& b);
Json zRaporOnizle(Baglam& b);
Json zRaporAl(Baglam& b);

}  // namespace demo::islem
