#include "management/yonetim_ekran.h"

YonetimEkran::YonetimEkran(QWidget* ebeveyn) : QWidget(ebeveyn) {}
