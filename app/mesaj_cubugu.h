#pragma once

// The transient message bar at the bottom of the window: one message at a time,
// shown for 4 seconds; green for success, red for refusals and errors, a dark
// neutral colour otherwise.
#include <QFrame>
#include <QString>
#include <QTimer>

#include <optional>

class QLabel;

class MesajCubugu : public QFrame {
    Q_OBJECT
public:
    explicit MesajCubugu(QWidget* ebeveyn);

    void goster(const QString& metin, std::optional<quint32> renk = std::nullopt);
    QString metin() const;
    quint32 renk() const { return m_renk; }
    // Keeps the bar at the bottom of its parent.
    void yerlestir();

    static constexpr int sureMs = 4000;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QLabel* m_etiket;
    QTimer m_zamanlayici;
    quint32 m_renk = 0;
};

// Shows a message on the window's bar (ignored when no window exists).
void mesaj(const QString& metin, std::optional<quint32> renk = std::nullopt);
