#pragma once

// The width a label would ask for (its sizeHint) with a given text, without setting the text:
// laying out thousands of names (a chip per table) through a label's setText costs seconds, the
// font's own measure a fraction of that. Not for an empty text: a label made without one asks for
// a character's room.
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QLabel;

// The measure without its label: any thread may use a copy (it builds its own font there). A text
// the label would take for rich text, or any text of a word-wrapping label, it leaves unmeasured.
class DuzEtiketOlcusu {
public:
    // The widths of many texts, measured with a font of this thread's own.
    std::vector<std::optional<int>> genislikler(const QStringList& metinler) const;

private:
    friend class EtiketOlcusu;
    std::optional<int> olc(const QString& metin, const QFontMetrics& fm, const QFontMetricsF& fmF) const;
    QString m_font;  // the font's description: a QFont shares its data with the label's
    Qt::TextFormat m_bicim = Qt::AutoText;
    bool m_sarar = false;
    int m_bayraklar = 0;
    int m_pay = 0;   // the label's width beside its text's
    int m_enAz = 0;  // its minimum width
};

class EtiketOlcusu {
public:
    // `etiket` gives the style (font, alignment, margins, indent, text format); it is used again
    // only for a text the plain measure leaves, so it must outlive this measure. UI thread only.
    explicit EtiketOlcusu(QLabel* etiket);
    int genislik(const QString& metin) const;
    // For a worker thread.
    const DuzEtiketOlcusu& duz() const { return m_duz; }

private:
    QLabel* m_etiket;
    DuzEtiketOlcusu m_duz;
    QFontMetrics m_fm;
    QFontMetricsF m_fmF;
};
