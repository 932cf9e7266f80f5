#include "printing/fis_onizleme_diyalogu.h"

#include "kit/renk.h"
#include "kit/tema.h"
#include "printing/escpos_yorumu.h"
#include "printing/fis_kagidi.h"
#include "printing/yazici.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Paper of 58 mm or 80 mm at 8 dots a millimetre; the content keeps 8 pixels for the scroll bar.
int kagitEni(int genislik) {
    return (genislik == 58 ? 58 : 80) * 8;
}
}  // namespace

FisOnizlemeDiyalogu::FisOnizlemeDiyalogu(const QByteArray& baytlar, int genislik, QWidget* ebeveyn)
    : Diyalog(u"Fis Onizleme"_s, kagitEni(genislik) + 8, ebeveyn) {
    auto* sayfa = icerik()->parentWidget();
    m_kagit = new FisKagidi(yorum::yorumla(baytlar, genislik), sayfa);
    // A drawer pulse prints nothing: the window says it instead.
    if (m_kagit->kagit().cekmece > 0)
        icerik()->addWidget(tema::etiket(u"Para cekmecesi acildi"_s, 14, true, renk::yesil, sayfa));
    icerik()->addWidget(m_kagit);
    m_kagit->setVisible(m_kagit->kagit().uzunluk > 0);
    connect(metinEylemi(u"Kapat"_s), &QPushButton::clicked, this, &QDialog::close);
}

void FisOnizlemeDiyalogu::kur(QWidget* pencere) {
    Yazici::_ekran = [pencere = QPointer<QWidget>(pencere)](const QByteArray& baytlar, int genislik) {
        if (!pencere) return false;
        // Over a modal dialog (the printer settings' test print) the receipt belongs to it: a window of
        // the main window would be blocked until that dialog closes.
        QWidget* ebeveyn = QApplication::activeModalWidget();
        if (!ebeveyn) ebeveyn = pencere;
        // Not modal: the receipt stays beside the work, as paper would.
        (new FisOnizlemeDiyalogu(baytlar, genislik, ebeveyn))->show();
        return true;
    };
}
