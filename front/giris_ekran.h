#pragma once

// The login screen: user name and password of a service account.
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Yukleniyor;

class GirisEkran : public QWidget {
    Q_OBJECT
public:
    explicit GirisEkran(QWidget* ebeveyn = nullptr);
    // Opened in place of the floor with the reason (a session the service refused): the reason
    // stands in the card's message box until the next login is tried.
    explicit GirisEkran(const QString& neden, QWidget* ebeveyn = nullptr);

    QCoro::Task<> _giris();

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void _ciz();

    QLineEdit* m_kullanici;
    QLineEdit* m_sifre;
    QPushButton* m_giris;
    Yukleniyor* m_mesgulGosterge;
    QFrame* m_mesajKutusu;
    QLabel* m_mesaj;
    bool m_mesgul = false;
    std::optional<QString> m_mesajMetni;
};
