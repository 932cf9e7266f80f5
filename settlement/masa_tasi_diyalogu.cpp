/*
 * Builds a scrollable three-column grid of table tiles from the `masalar` array. The source table
 * and any entry without an integer id are left out. Each tile is labelled and coloured by
 * kayit::masaDoluMu. A tap accepts the dialog first and then emits secildi with the action and
 * that table's id, so a listener sees the dialog already closed.
 */
#include "settlement/masa_tasi_diyalogu.h"

#include "kit/masa_karti.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "service/kayitlar.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

MasaTasiDiyalogu::MasaTasiDiyalogu(const Json& masalar, qint64 kaynakId, QWidget* ebeveyn)
    : Diyalog(u"Masa Tasi / Birlestir"_s, 400, ebeveyn) {
    auto* kaydirma = tema::kaydirmaAlani(icerik()->parentWidget());
    kaydirma->setFixedSize(400, 360);
    auto* izgara = new QWidget;
    auto* g = new QGridLayout(izgara);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(8);
    // Three tiles a row, 1.3 times as wide as high, leaving room for the scroll bar.
    const int genislik = (400 - 16 - 2 * 8) / 3;
    // 400 wide, less 16 and two 8-pixel gaps, leaves 368, so each tile is 122 wide and
    // qRound(93.8) = 94 high.
    const QSize boyut(genislik, qRound(genislik / 1.3));
    int sira = 0;
    if (masalar.is_array()) {
        for (const Json& masa : masalar) {
            const auto id = json::tamsayi(masa, "id");
            if (!id || *id == kaynakId) continue;
            const bool dolu = kayit::masaDoluMu(masa);
            auto* karo = new MasaKarti(json::metinBicimi(masa, "ad"), dolu ? u"Birlestir"_s : u"Tasi"_s,
                                       dolu ? renk::kirmizi : renk::yesil, false, boyut, izgara);
            const QString islem = dolu ? u"birlestir"_s : u"tasi"_s;
            const qint64 hedef = *id;
            connect(karo, &MasaKarti::clicked, this, [this, islem, hedef] {
                accept();
                Q_EMIT secildi(islem, hedef);
            });
            g->addWidget(karo, sira / 3, sira % 3);
            ++sira;
        }
    }
    // The stretch row below the last tile row and the stretch in column 3 keep the tiles packed at
    // the top left.
    g->setRowStretch(sira / 3 + 1, 1);
    g->setColumnStretch(3, 1);
    kaydirma->setWidget(izgara);
    icerik()->addWidget(kaydirma);
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
}
