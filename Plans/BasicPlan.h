#ifndef VELMOR_PLANS_BASICPLAN_H
#define VELMOR_PLANS_BASICPLAN_H

#include <string>

class WorldModel;

// A role for one cycle: built, asked to decide, then destroyed. What lasts between cycles lives in
// the role classes' statics.
class BasicPlan {
public:
    BasicPlan(std::string name, WorldModel const* world);
    virtual ~BasicPlan();

    virtual bool isFinished();
    virtual float successRate();
    virtual void decide();

    std::string getName() const;
    void setName(std::string name);

protected:
    // Not owned.
    WorldModel const* worldModel;
    std::string name;
};

#endif
