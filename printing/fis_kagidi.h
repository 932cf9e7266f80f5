#pragma once

// A printed receipt drawn at the printer's own scale, one pixel per dot: the paper of its width
// (8 dots a millimetre), the printable line in its middle, every character in its cell.
#include "printing/escpos_yorumu.h"

#include <QWidget>

class FisKagidi : public QWidget {
    Q_OBJECT
public:
    explicit FisKagidi(yorum::Kagit kagit, QWidget* ebeveyn = nullptr);

    const yorum::Kagit& kagit() const { return m_kagit; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Paper width in pixels, and the blank paper on each side of the printable line.
    int kagitEni() const;
    int kenar() const { return (kagitEni() - m_kagit.nokta) / 2; }
    // Blank paper above the first line.
    static constexpr int UST_BOSLUK = 16;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    yorum::Kagit m_kagit;
};
