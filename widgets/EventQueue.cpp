/*
 * Makes room before it appends, so size() never passes capacity.
 */
#include "widgets/EventQueue.h"

void EventQueue::add(EventWord w)
{
    if (words.size() >= capacity) words.remove(0);
    words.add(w);
}
