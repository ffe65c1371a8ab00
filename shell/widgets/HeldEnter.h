#pragma once

// Return and Enter press a button when they go down, never again by repeating while they are
// held: held past the keyboard's repeat delay over the options dialog's Play, their repeats
// would go on to the table window the moment it opens and press its Exit, which ends the game
// before it was seen. The other keys repeat as they always do.
namespace HeldEnter {

// For the whole application, once however often it is asked.
void ignoreRepeats();

} // namespace HeldEnter
