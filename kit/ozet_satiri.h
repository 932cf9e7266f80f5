#pragma once

// A summary row: a grey label on the left and a bold value on the right; the large
// form shows a green value (the payment's NET).
#include <QWidget>

#include <optional>

class QLabel;

class OzetSatiri : public QWidget {
    Q_OBJECT
public:
    OzetSatiri(const QString& etiket, const QString& deger, bool buyuk = false,
               std::optional<quint32> renk = std::nullopt, QWidget* ebeveyn = nullptr);

    QLabel* etiket() const { return m_etiket; }
    QLabel* deger() const { return m_deger; }

private:
    QLabel* m_etiket;
    QLabel* m_deger;
};
