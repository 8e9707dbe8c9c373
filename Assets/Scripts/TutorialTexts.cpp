#include "TutorialTexts.h"

TutorialTexts::TutorialTexts()
    : _engTexts{"Click on the cell where the cursor is pointing",
                "Press the letter on the keyboard",
                "Cells with the same number contain the same letter",
                "Try to guess a word with missing letters",
                "Fill all the cells to complete the level"},
      _ruTexts{"Нажмите на ячейку, на которую указывает курсор", "Нажмите на букву на клавиатуре",
               "Ячейки с одинаковым номером содержат одинаковую букву",
               "Подумайте, какие ещё буквы могут быть пропущены",
               "Заполните все ячейки, чтобы завершить уровень"} {}
