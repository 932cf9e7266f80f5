#pragma once

// The management hub: one tile per management screen the user may open.
#include <QWidget>

#include <vector>

class QAbstractButton;
class QScrollArea;

class YonetimEkran : public QWidget {
    Q_OBJECT
public:
    explicit YonetimEkran(QWidget* ebeveyn = nullptr);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _ciz();
    void _yerlestir();

    QScrollArea* m_kaydirma;
    QWidget* m_izgara;
    std::vector<QAbstractButton*> m_kutular;
};
