#include "systems/Sviluppo.h"
