#include "systems/MotoreIntegrale.h"
