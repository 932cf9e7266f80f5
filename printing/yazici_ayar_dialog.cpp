/*
 * Edits a working copy of the printer settings that lives in the dialog's fields, filled from Ayar
 * when the dialog is built. Each widget signal writes one field, and _ciz brings every widget back
 * in line with the fields. Kaydet copies the fields into Ayar, saves, and accepts; Iptal just
 * rejects and leaves Ayar untouched. The queue list arrives asynchronously, and EKRAN is always
 * added at its end. Test Yazdir and Cekmeceyi ac send straight to the queue and paper width
 * currently chosen, even if they are not saved.
 */
#include "printing/yazici_ayar_dialog.h"

#include "kit/anahtar.h"
#include "kit/ikon.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "printing/fis.h"
#include "printing/yazici.h"
#include "service/ayar.h"
#include "service/bekleme.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Working copies, so cancelling leaves every Ayar value as it was.
YaziciAyarDialog::YaziciAyarDialog(QWidget* ebeveyn)
    : Diyalog(u"Yazici Ayarlari"_s, 400, ebeveyn),
      m_secilen(Ayar::yazici),
      m_genislik(Ayar::genislik),
      m_otoMutfak(Ayar::otoMutfak),
      m_otoMusteri(Ayar::otoMusteri),
      m_cekmece(Ayar::paraCekmecesi),
      m_turkce(Ayar::turkceKarakter) {
    auto* sayfa = icerik()->parentWidget();
    // Every section title uses this label: size 14, regular weight raised to DemiBold.
    auto yariKalin = [sayfa](const QString& metin) {
        auto* e = tema::etiket(metin, 14, false, renk::yazi, sayfa);
        QFont f = e->font();
        f.setWeight(QFont::DemiBold);
        e->setFont(f);
        return e;
    };
    icerik()->addWidget(yariKalin(u"Yazici Sec"_s));
    m_liste = new QComboBox(sayfa);
    m_liste->setPlaceholderText(u"Yazici secin"_s);
    // The box keeps room for about 20 characters; longer queue names are cut short with an
    // ellipsis in the open list.
    m_liste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_liste->setMinimumContentsLength(20);
    m_liste->view()->setTextElideMode(Qt::ElideRight);
    icerik()->addWidget(m_liste);
    icerik()->addWidget(yariKalin(u"Kagit Genisligi"_s));
    auto* genislikler = new QHBoxLayout;
    m_58 = new QRadioButton(u"58mm"_s, sayfa);
    m_80 = new QRadioButton(u"80mm"_s, sayfa);
    // The button ids are the widths in millimetres, so idClicked delivers 58 or 80 directly.
    auto* grup = new QButtonGroup(this);
    grup->addButton(m_58, 58);
    grup->addButton(m_80, 80);
    genislikler->addWidget(m_58);
    genislikler->addWidget(m_80);
    genislikler->addStretch(1);
    icerik()->addLayout(genislikler);
    auto* ayirac = new QFrame(sayfa);
    ayirac->setFrameShape(QFrame::HLine);
    ayirac->setStyleSheet(u"color: %1;"_s.arg(tema::css(renk::ayirac)));
    icerik()->addWidget(ayirac);
    m_mutfak = new Anahtar(u"Mutfak fisi otomatik"_s, sayfa);
    m_musteri = new Anahtar(u"Musteri fisi otomatik"_s, sayfa);
    icerik()->addWidget(m_mutfak);
    icerik()->addWidget(m_musteri);
    m_cekmeceAnahtari = new Anahtar(u"Para cekmecesi"_s, sayfa);
    m_turkceAnahtari = new Anahtar(u"Turkce karakter (PC857)"_s, sayfa);
    icerik()->addWidget(m_cekmeceAnahtari);
    icerik()->addWidget(m_turkceAnahtari);
    auto* denemeler = new QHBoxLayout;
    m_test = new QPushButton(ikon::ikon("print", tema::renk(renk::birincil), 18), u"Test Yazdir"_s, sayfa);
    tema::cerceveliDugme(m_test, renk::birincil);
    m_cekmeceDugmesi =
        new QPushButton(ikon::ikon("point_of_sale", tema::renk(renk::birincil), 18), u"Cekmeceyi ac"_s, sayfa);
    tema::cerceveliDugme(m_cekmeceDugmesi, renk::birincil);
    denemeler->addWidget(m_test);
    denemeler->addWidget(m_cekmeceDugmesi);
    denemeler->addStretch(1);
    icerik()->addLayout(denemeler);

    QPushButton* iptal = metinEylemi(u"Iptal"_s);
    QPushButton* kaydet = doluEylem(u"Kaydet"_s, renk::birincil);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(kaydet, &QPushButton::clicked, this, [this] { bekleme::sessiz(_kaydet()); });
    connect(m_test, &QPushButton::clicked, this, [this] { bekleme::sessiz(_testYazdir()); });
    connect(m_cekmeceDugmesi, &QPushButton::clicked, this, [this] { bekleme::sessiz(_cekmeceAc()); });
    // activated fires only on a user choice, not on _ciz's own setCurrentIndex, so redrawing never
    // feeds back into this handler.
    connect(m_liste, &QComboBox::activated, this, [this](int i) {
        m_secilen = _secenekler().value(i);
        _ciz();
    });
    connect(grup, &QButtonGroup::idClicked, this, [this](int mm) {
        m_genislik = mm;
        _ciz();
    });
    connect(m_mutfak, &Anahtar::toggled, this, [this](bool acik) { m_otoMutfak = acik; });
    connect(m_musteri, &Anahtar::toggled, this, [this](bool acik) { m_otoMusteri = acik; });
    // Only the drawer switch redraws, because the drawer button's visibility depends on it; the
    // other switches affect no other widget.
    connect(m_cekmeceAnahtari, &Anahtar::toggled, this, [this](bool acik) {
        m_cekmece = acik;
        _ciz();
    });
    connect(m_turkceAnahtari, &Anahtar::toggled, this, [this](bool acik) { m_turkce = acik; });
    // Drawn before the listing returns, so the saved values and EKRAN show at once, before any
    // queues arrive.
    _ciz();
    bekleme::sessiz(_yaziciYukle());
}

QStringList YaziciAyarDialog::_secenekler() const {
    return m_yazicilar + QStringList{Yazici::EKRAN};
}

void YaziciAyarDialog::_ciz() {
    const QStringList secenekler = _secenekler();
    // Items are rebuilt only when the count changes, for example once the listing adds the
    // spooler's queues in front of EKRAN.
    if (m_liste->count() != secenekler.size()) {
        m_liste->clear();
        m_liste->addItems(secenekler);
    }
    // The hint shows while no listed name is chosen; a saved name the listing lacks stays chosen.
    // The printer on the screen is always there, so the drop-down opens even without a spooler.
    m_liste->setCurrentIndex(m_secilen ? static_cast<int>(secenekler.indexOf(*m_secilen)) : -1);
    m_58->setChecked(m_genislik == 58);
    m_80->setChecked(m_genislik == 80);
    m_mutfak->setChecked(m_otoMutfak);
    m_musteri->setChecked(m_otoMusteri);
    m_cekmeceAnahtari->setChecked(m_cekmece);
    m_turkceAnahtari->setChecked(m_turkce);
    // Both test buttons need a chosen queue; the drawer button also needs the drawer switch on.
    m_test->setVisible(m_secilen.has_value());
    m_cekmeceDugmesi->setVisible(m_secilen.has_value() && m_cekmece);
}

QCoro::Task<> YaziciAyarDialog::_yaziciYukle() {
    QPointer<YaziciAyarDialog> self(this);
    QStringList liste = co_await Yazici::yazicilar();
    // If the dialog was destroyed or hidden while waiting, the listing is dropped.
    if (!self || !isVisible()) co_return;
    m_yazicilar = std::move(liste);
    _ciz();
}

QByteArray YaziciAyarDialog::_testFis() const {
    return fis::testFisi(Yazici::_simdi());
}

QCoro::Task<> YaziciAyarDialog::_kaydet() {
    QPointer<YaziciAyarDialog> self(this);
    // All six fields are written before the save is awaited; accept runs only if the dialog still
    // exists afterwards.
    Ayar::yazici = m_secilen;
    Ayar::genislik = m_genislik;
    Ayar::otoMutfak = m_otoMutfak;
    Ayar::otoMusteri = m_otoMusteri;
    Ayar::paraCekmecesi = m_cekmece;
    Ayar::turkceKarakter = m_turkce;
    co_await Ayar::kaydet();
    if (self) accept();
}

QCoro::Task<> YaziciAyarDialog::_testYazdir() {
    // With no queue chosen nothing is sent; the button is also hidden then.
    if (!m_secilen) co_return;
    QPointer<YaziciAyarDialog> self(this);
    // The paper width matters only to the printer on the screen.
    const bool tamam = co_await Yazici::rawGonder(*m_secilen, _testFis(), m_genislik);
    if (!self || !isVisible()) co_return;
    if (tamam)
        mesaj(u"Test fisi gonderildi"_s, renk::yesil);
    else
        mesaj(u"Yazdirma basarisiz"_s, renk::kirmizi);
}

QCoro::Task<> YaziciAyarDialog::_cekmeceAc() {
    if (!m_secilen) co_return;
    QPointer<YaziciAyarDialog> self(this);
    // Sends only the drawer pulse; on EKRAN the preview shows no paper, only the note that the
    // drawer opened.
    const bool tamam = co_await Yazici::rawGonder(*m_secilen, fis::cekmece(), m_genislik);
    if (!self || !isVisible()) co_return;
    if (tamam)
        mesaj(u"Cekmece komutu gonderildi"_s, renk::yesil);
    else
        mesaj(u"Yazdirma basarisiz"_s, renk::kirmizi);
}
