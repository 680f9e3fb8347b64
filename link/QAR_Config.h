#pragma once

// The parameter configuration the central state carries for the program
// editors; it holds nothing of its own.
class QAR_Config
{
};
