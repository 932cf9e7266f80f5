#pragma once

// The sign in a top bar that the service can't be reached: shown from the first request
// that fails for transport reasons until a request gets an answer again.
#include <QFrame>

class BaglantiGostergesi : public QFrame {
    Q_OBJECT
public:
    explicit BaglantiGostergesi(QWidget* ebeveyn = nullptr);

    static QString metin();

private:
    void _izle(bool ulasilabilir);
};
