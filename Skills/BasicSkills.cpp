/*
 * Gives the skill players' base its empty constructor and destructor.
 */
#include "Skills/BasicSkills.h"

BasicSkills::BasicSkills()
{
}

BasicSkills::~BasicSkills()
{
}
