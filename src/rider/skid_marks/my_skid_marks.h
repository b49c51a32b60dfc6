/*
 * Builds both skid mark components from one template, which hands the base a type name and the
 * bike class's published values and supplies the lookup that the base calls in Start.
 */
#pragma once
// MySkidMarks watches MyBike; MySkidMarks1 the second set-up's MyBike1.

#include <string_view>

#include "bike/my_bike.h"
#include "rider/skid_marks/bike_skid_marks.h"

namespace kickstand {

template <class Bike, const std::string_view& TypeName>
class MySkidMarksOf final : public BikeSkidMarks {
public:
    MySkidMarksOf() : BikeSkidMarks(TypeName, Bike::published) {}

protected:
    // An empty result makes the base's Start log an error and lay no marks.
    ks::Handle<BikeComponent> FindBike() const override { return GetComponent<Bike>(); }
};

// The template takes its name by reference, which needs an object with static storage; inline
// gives it one address across the program.
inline constexpr std::string_view kSkidMarksName = "MySkidMarks";
inline constexpr std::string_view kSkidMarks1Name = "MySkidMarks1";

using MySkidMarks = MySkidMarksOf<MyBike, kSkidMarksName>;
using MySkidMarks1 = MySkidMarksOf<MyBike1, kSkidMarks1Name>;

}  // namespace kickstand
