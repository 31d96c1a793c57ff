/*
 * Exception type for database failures, built with any RaceError constructor.
 */
#pragma once

#include "common/RaceError.h"

class DbError : public RaceError
{
public:
    using RaceError::RaceError;
};
