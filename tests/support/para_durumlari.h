#pragma once

// The money of a payment worked out by hand, to the kurus: one table for the till's preview and
// the reference service's charge, so the screen, the charge and the receipt show the same kurus.
// Each figure taken off is rounded to the kurus (halves away from zero) before the next is taken.
// Plain C++: the service's tests have no Qt.
#include <cstdint>
#include <vector>

namespace para_durumlari {

struct Kalem {
    int adet;
    int64_t fiyat;  // kurus
};

struct Odeme {
    const char* ad;
    std::vector<Kalem> kalemler;
    const char* iskontoTip;  // "yok", "yuzde", "tutar"
    double iskontoDeger;     // as typed: percent or lira
    int64_t puan;            // the customer's balance, spent whole; 0: no customer
    double puanDeger;        // lira per point
    int64_t onceden;         // kurus taken by amount before (an equal share)
    // By hand, in kurus.
    int64_t araToplam;
    int64_t iskonto;
    int64_t puanIndirimi;
    int64_t net;
};

inline const std::vector<Odeme>& odemeler() {
    static const std::vector<Odeme> tablo = {
        // 12.5 % of 355.00 is 44.375: 44.38 off, 310.62 to pay.
        {"YuzdeYarimKurus", {{1, 35500}}, "yuzde", 12.5, 0, 0, 0, 35500, 4438, 0, 31062},
        // 2.5 % of 101.00 is 2.525: 2.53.
        {"YuzdeYarimKurusKucuk", {{1, 10100}}, "yuzde", 2.5, 0, 0, 0, 10100, 253, 0, 9847},
        // 33 % of 32.35 is 10.6755: 10.68.
        {"YuzdeIkiKalem", {{2, 1250}, {1, 735}}, "yuzde", 33, 0, 0, 0, 3235, 1068, 0, 2167},
        // 7.5 % of 59.97 is 4.49775: 4.50.
        {"YuzdeOndalikli", {{3, 1999}}, "yuzde", 7.5, 0, 0, 0, 5997, 450, 0, 5547},
        // An amount typed with three decimals: 12.345 is 12.35.
        {"TutarUcOndalik", {{1, 5000}}, "tutar", 12.345, 0, 0, 0, 5000, 1235, 0, 3765},
        {"TutarAraToplamiAsamaz", {{1, 2000}}, "tutar", 50, 0, 0, 0, 2000, 2000, 0, 0},
        // Points worth a kurus and a half: three are 4.5 kurus, 0.05 off.
        {"PuanKesirli", {{1, 1000}}, "yok", 0, 3, 0.015, 0, 1000, 0, 5, 995},
        // The discount rounded first, then 150 points at 0.10 on what is left.
        {"YuzdeVePuan", {{1, 35500}}, "yuzde", 12.5, 150, 0.1, 0, 35500, 4438, 1500, 29562},
        // Points worth more than what is left take only what is left.
        {"PuanKalandanFazla", {{1, 1000}}, "yok", 0, 500, 0.1, 0, 1000, 0, 1000, 0},
        // A third taken before as an equal share (33.33) is deducted.
        {"OncedenOdenen", {{1, 10000}}, "yok", 0, 0, 0, 3333, 10000, 0, 0, 6667},
        {"OncedenOdenenVeYuzde", {{1, 10000}}, "yuzde", 10, 0, 0, 3333, 10000, 1000, 0, 5667},
    };
    return tablo;
}

// Equal shares as each is charged: the running sum of the shares is kept to the ten-thousandth of
// a lira and each share is its step rounded to the kurus, so the shares add up to the bill.
struct EsitPay {
    const char* ad;
    int64_t toplam;  // kurus
    int kisi;
    std::vector<int64_t> paylar;  // kurus, in the order they are taken
};

inline const std::vector<EsitPay>& esitPaylar() {
    static const std::vector<EsitPay> tablo = {
        {"YuzUcKisi", 10000, 3, {3333, 3334, 3333}},
        {"YuzYediKisi", 10000, 7, {1429, 1428, 1429, 1428, 1429, 1428, 1429}},
        {"AltmisDokuzKisi", 6000, 9, {667, 666, 667, 667, 666, 667, 667, 666, 667}},
        {"TekKisi", 6000, 1, {6000}},
    };
    return tablo;
}

}  // namespace para_durumlari
