/*
 * A Qt layout whose height depends on its width: it says so through hasHeightForWidth and answers
 * heightForWidth with a measuring pass of the same placement, while its size hint is only the
 * minimum size.
 */
#pragma once

// Lays its items out left to right and wraps them into further rows.
#include <QLayout>
#include <QList>

class AkisDuzeni : public QLayout {
public:
    explicit AkisDuzeni(QWidget* ebeveyn = nullptr, int yatayAra = 12, int dikeyAra = 12);
    ~AkisDuzeni() override;

    void addItem(QLayoutItem* oge) override { m_ogeler.append(oge); }
    int count() const override { return static_cast<int>(m_ogeler.size()); }
    // QList::value gives null for an index out of range.
    QLayoutItem* itemAt(int i) const override { return m_ogeler.value(i); }
    QLayoutItem* takeAt(int i) override;
    // No expanding directions: every item is placed at its own size hint.
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override { return yerlestir(QRect(0, 0, genislik, 0), false); }
    void setGeometry(const QRect& alan) override;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;

private:
    int yerlestir(const QRect& alan, bool uygula) const;

    QList<QLayoutItem*> m_ogeler;
    int m_yatay, m_dikey;
};
