/*
 * Shows a product's variations as radio buttons and its extras as check boxes, with the price they
 * make. Each click updates m_varyasyon or m_secilenEkstralar and then rebuilds the whole content
 * through _ciz, so the checks and the price label are always drawn from that state. "Sepete Ekle"
 * emits sepeteEkle with names, ids and price, then accepts; "Iptal" rejects.
 */
#include "front/secenek_diyalogu.h"

#include "front/siparis_kurallari.h"
#include "kit/kisaltma.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "service/bicim.h"
#include "service/kayitlar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

SecenekDiyalogu::SecenekDiyalogu(Json urun, Json varyasyonlar, Json ekstralar, QWidget* ebeveyn)
    : Diyalog(json::metinBicimi(urun, "ad"), 360, ebeveyn),
      m_urun(std::move(urun)),
      m_varyasyonlar(std::move(varyasyonlar)),
      m_ekstralar(std::move(ekstralar)) {
    // The first variation starts chosen. If it has no integer id, m_varyasyon stays empty and no
    // radio button starts checked.
    if (m_varyasyonlar.is_array() && !m_varyasyonlar.empty()) m_varyasyon = json::tamsayi(m_varyasyonlar[0], "id");
    QPushButton* iptal = metinEylemi(u"Iptal"_s);
    QPushButton* ekle = doluEylem(u"Sepete Ekle"_s, renk::yesil);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(ekle, &QPushButton::clicked, this, [this] {
        Q_EMIT sepeteEkle(siparis::varyasyonAdi(m_varyasyonlar, m_varyasyon),
                          siparis::ekstraMetni(m_ekstralar, m_secilenEkstralar), m_secilenEkstralar, fiyat(),
                          m_varyasyon.value_or(0));
        accept();
    });
    _ciz();
}

double SecenekDiyalogu::fiyat() const {
    return siparis::secenekFiyati(m_urun, m_varyasyonlar, m_ekstralar, m_varyasyon, m_secilenEkstralar);
}

void SecenekDiyalogu::_ciz() {
    // Everything is rebuilt from the state on each call, so the controls and the price never lag
    // behind a click.
    icerigiTemizle();
    auto* sayfa = icerik()->parentWidget();
    auto satir = [sayfa](QWidget* secici, const QString& etiket) {
        auto* s = new QHBoxLayout;
        s->addWidget(secici, 1);
        s->addWidget(tema::etiket(etiket, 14, false, renk::koyuGri, sayfa));
        return s;
    };
    if (m_varyasyonlar.is_array() && !m_varyasyonlar.empty()) {
        icerik()->addWidget(tema::etiket(u"Boy / Secenek"_s, 14, true, renk::birincil, sayfa));
        for (const Json& v : m_varyasyonlar) {
            const auto id = json::tamsayi(v, "id");
            auto* r = new QRadioButton(kisalt::satir(json::metinBicimi(v, "ad")), sayfa);
            // One of a set: announced as a radio button. Every click redraws from the state.
            r->setAutoExclusive(true);
            // Only a variation with an integer id equal to m_varyasyon is checked. A variation
            // without an id can never show as chosen.
            r->setChecked(id && id == m_varyasyon);
            connect(r, &QRadioButton::clicked, this, [this, id] {
                m_varyasyon = id;
                _ciz();
            });
            icerik()->addLayout(satir(r, siparis::farkEtiketi(v)));
        }
    }
    if (m_ekstralar.is_array() && !m_ekstralar.empty()) {
        icerik()->addWidget(tema::etiket(u"Ekstralar"_s, 14, true, renk::birincil, sayfa));
        for (const Json& e : m_ekstralar) {
            const auto id = json::tamsayi(e, "id");
            auto* c = new QCheckBox(kisalt::satir(json::metinBicimi(e, "ad")), sayfa);
            c->setChecked(id && std::find(m_secilenEkstralar.begin(), m_secilenEkstralar.end(), *id) !=
                                    m_secilenEkstralar.end());
            connect(c, &QCheckBox::toggled, this, [this, id](bool isaretli) {
                // An extra without an integer id changes no state, so the next redraw shows it
                // unchecked again.
                if (!id) return;
                kayit::isaretle(m_secilenEkstralar, *id, isaretli);
                _ciz();
            });
            icerik()->addLayout(satir(c, siparis::ekstraEtiketi(e)));
        }
    }
    // The price label is made anew on each draw, so m_fiyat always points at the latest one.
    m_fiyat = tema::etiket(bicim::tl(fiyat()), 20, true, renk::yesil, sayfa);
    m_fiyat->setObjectName(u"secenekFiyati"_s);
    m_fiyat->setAlignment(Qt::AlignRight);
    icerik()->addSpacing(8);
    icerik()->addWidget(m_fiyat);
}
