/*
 * Unloads the windows while the state they were given still exists.
 */
#include "app/Programme.h"

Programme::Programme(Dialogues& dialogues) : m_dialogues(dialogues) {}

Programme::~Programme()
{
    m_registre.toutDecharger();
}
