#include "kit/etiket_olcusu.h"

#include <QLabel>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>

namespace {

// The room QLabel measures a one-line plain text in (no word wrap: the text is never broken).
const QRect alan(0, 0, 2000, 2000);

}  // namespace

EtiketOlcusu::EtiketOlcusu(QLabel* etiket)
    : m_etiket(etiket), m_fm((etiket->ensurePolished(), etiket->font())), m_fmF(etiket->font()) {
    m_duz.m_font = etiket->font().toString();
    m_duz.m_bicim = etiket->textFormat();
    m_duz.m_sarar = etiket->wordWrap();
    // As QLabel does: centring is left out of the measure, tabs are expanded.
    m_duz.m_bayraklar =
        (static_cast<int>(etiket->alignment()) & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextExpandTabs;
    // Measured without the minimum width, which the width is then held to.
    const QString once = etiket->text();
    m_duz.m_enAz = etiket->minimumWidth();
    etiket->setMinimumWidth(0);
    const QString ornek = QStringLiteral("Masa");
    etiket->setText(ornek);
    m_duz.m_pay = etiket->sizeHint().width() - m_fm.boundingRect(alan, m_duz.m_bayraklar, ornek).width();
    etiket->setText(once);
    etiket->setMinimumWidth(m_duz.m_enAz);
}

int EtiketOlcusu::genislik(const QString& metin) const {
    if (const std::optional<int> w = m_duz.olc(metin, m_fm, m_fmF)) return *w;
    const QString once = m_etiket->text();
    m_etiket->setText(metin);
    const int w = m_etiket->sizeHint().width();
    m_etiket->setText(once);
    return w;
}

std::vector<std::optional<int>> DuzEtiketOlcusu::genislikler(const QStringList& metinler) const {
    QFont f;
    f.fromString(m_font);
    const QFontMetrics fm(f);
    const QFontMetricsF fmF(f);
    std::vector<std::optional<int>> sonuc;
    sonuc.reserve(static_cast<size_t>(metinler.size()));
    for (const QString& m : metinler) sonuc.push_back(olc(m, fm, fmF));
    return sonuc;
}

std::optional<int> DuzEtiketOlcusu::olc(const QString& metin, const QFontMetrics& fm, const QFontMetricsF& fmF) const {
    const bool zengin = m_bicim == Qt::RichText || (m_bicim == Qt::AutoText && Qt::mightBeRichText(metin));
    if (zengin || m_sarar) return std::nullopt;
    // One line without tabs: the text's advance, rounded up as the label's layout rounds it.
    const bool tekSatir = !metin.contains(QLatin1Char('\t')) && !metin.contains(QLatin1Char('\n'));
    const int yazi =
        tekSatir ? qCeil(fmF.horizontalAdvance(metin)) : fm.boundingRect(alan, m_bayraklar, metin).width();
    return std::max(m_pay + yazi, m_enAz);
}
