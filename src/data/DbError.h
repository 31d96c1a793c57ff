#pragma once

#include "RaceError.h"

class DbError : public RaceError
{
public:
    using RaceError::RaceError;
};
