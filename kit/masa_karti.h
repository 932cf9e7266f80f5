#pragma once

// A coloured tile with a bold white title and an optional line below it: the
// floor's table tiles and the move/merge chooser's targets. Both texts are bounded to a
// line (kisalt::satir) and elided to the tile's width.
#include <QAbstractButton>

class MasaKarti : public QAbstractButton {
    Q_OBJECT
public:
    MasaKarti(const QString& baslik, const QString& altYazi, quint32 renk, bool secili, QSize boyut,
              QWidget* ebeveyn = nullptr);

    // New contents for the same tile. The description is what assistive technology reads
    // beside the title (the table's state and amount).
    void guncelle(const QString& baslik, const QString& altYazi, quint32 renk, bool secili,
                  const QString& aciklama = {});

    // The keyboard's cursor: a white ring inside the tile, apart from the selection's border.
    void imlecAyarla(bool imlec);
    bool imlec() const { return m_imlec; }

    QString altYazi() const { return m_altYazi; }
    quint32 renk() const { return m_renk; }
    bool secili() const { return m_secili; }
    QSize sizeHint() const override { return m_boyut; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* olay) override;

private:
    QString m_altYazi;
    quint32 m_renk;
    bool m_secili;
    bool m_imlec = false;
    QSize m_boyut;
};
