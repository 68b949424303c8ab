#pragma once
// The application's main form as a subject: the form as its stored
// description makes it (the calculators' vertical grids, the orders, the
// button and the post's text box over the form's three tables). Its own
// steps change those tables under the controls; its rules are the
// calculators' (their inputs stay in range) and, for the editor a grid
// shows, that Esc puts back the field's value.

#include <memory>

class TMonkeySubject;

std::unique_ptr<TMonkeySubject> MonkeyMakeMainFormSubject();
