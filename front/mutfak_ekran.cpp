#include "front/mutfak_ekran.h"

MutfakEkran::MutfakEkran(QWidget* ebeveyn) : QWidget(ebeveyn) {}
