#include "systems/Costi.h"
