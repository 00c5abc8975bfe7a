#ifndef VELMOR_SKILLS_BASICSKILLS_H
#define VELMOR_SKILLS_BASICSKILLS_H

// Empty base of the skill players.
class BasicSkills
{
public:
    BasicSkills();
    virtual ~BasicSkills();
};

#endif
