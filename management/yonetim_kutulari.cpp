#include "management/yonetim_kutulari.h"
