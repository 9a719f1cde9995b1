#include "tests/game/pizza/PizzaFixture.h"
