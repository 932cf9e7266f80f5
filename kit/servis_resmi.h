#pragma once

// Pictures the service keeps (logo, cover, store items) shown in a box. A picture is loaded in
// the background from the service origin followed directly by its stored path (resim_adresi.h),
// kept while the screen that owns the cache lives, and replaced by a fallback icon on any
// failure: no connection, a status other than 2xx, a redirect (never followed), a body that is
// not a picture, an address that leaves the service origin.
//
// Picture requests carry no Authorization header at all, not even to the service origin: the
// pictures are those of the public QR menu, which guests see without a session, so the bearer
// token has no reason to travel with them and can't reach another host whatever a stored path
// says.
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

class ResimOnbellegi : public QObject {
    Q_OBJECT
public:
    // Lives as long as `sahip` (the screen).
    explicit ResimOnbellegi(QObject* sahip);

    // The picture of this stored path once it has been loaded.
    const QImage* resim(const QString& yol) const;
    // Starts loading it unless it is loaded or underway; `geldi` tells how it ended. Failures
    // are not kept: a later request tries again. `kutu` is the box's size in device pixels: the
    // picture is kept no larger than it needs (an empty size: the cache's largest).
    void iste(const QString& yol, QSize kutu = {});
    // Forgets it (a new upload may reuse the path): the next request loads it again, and an
    // answer still underway for it is dropped.
    void unut(const QString& yol);

    // Decodes a picture, scaled down to cover a square of `kenar` pixels; nothing when the bytes
    // are not a picture or declare an absurd size. Safe on any thread.
    static std::optional<QImage> coz(const QByteArray& govde, int kenar);

    // Loads running at once; the rest wait their turn.
    static constexpr int ayniAnda = 4;

Q_SIGNALS:
    void geldi(const QString& yol, bool basarili);

private:
    void _siradakiler();
    QCoro::Task<> _getir(QString yol, quint64 no);

    QHash<QString, QImage> m_resimler;
    QHash<QString, quint64> m_istenen;
    QHash<QString, int> m_kenarlar;  // the largest box side asked for, by path  // asked for and not yet answered, by request number
    QStringList m_sira;
    int m_yolda = 0;
    quint64 m_sayac = 0;
};

class ServisResmi : public QLabel {
    Q_OBJECT
public:
    enum class Durum { Yok, Yukleniyor, Resim, Hata };
    // What the box shows without a picture (a grey icon, or else a grey text) and when the
    // picture can't be loaded (a grey icon).
    struct Gorunum {
        const char* yokIkonu = nullptr;
        QString yokMetni;
        const char* hataIkonu = "image";
    };

    // Give the box its size (setFixedSize, or a fixed height for a wide one) before it is shown.
    ServisResmi(ResimOnbellegi* onbellek, Gorunum gorunum, QWidget* ebeveyn = nullptr);

    // Shows the picture of this stored path; nothing or an empty path shows the box empty.
    void goster(const std::optional<QString>& yol);
    Durum durum() const { return m_durum; }
    const std::optional<QString>& yol() const { return m_yol; }

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    void _geldi(const QString& yol, bool basarili);
    void _ciz();

    QPointer<ResimOnbellegi> m_onbellek;
    Gorunum m_gorunum;
    std::optional<QString> m_yol;
    Durum m_durum = Durum::Yok;
};
