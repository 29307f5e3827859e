/*
 * Declares the controls' shared enums inside a Q_NAMESPACE, so that Q_ENUM_NS and Q_FLAG_NS
 * register them with Qt's meta-object system and properties can be read and written by name.
 * TShiftState is a QFlags set built from distinct bits. Q_DECLARE_OPERATORS_FOR_FLAGS lets its
 * values combine with |, as mouse handling does when it adds ssDouble.
 */
#pragma once
// The enumerations and handler types the controls share.

#include "platform/core/Events.h"

#include <QObject>

namespace ControlTypes {
Q_NAMESPACE

enum TMouseButton { mbLeft, mbRight, mbMiddle };
Q_ENUM_NS(TMouseButton)

enum TShiftStateFlag { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
// Each flag is its own power of two, so they combine without clashing; ssCtrl|ssLeft is 12.
Q_DECLARE_FLAGS(TShiftState, TShiftStateFlag)
Q_FLAG_NS(TShiftState)

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

enum TTextLayout { tlTop, tlCenter, tlBottom };
Q_ENUM_NS(TTextLayout)

enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
Q_ENUM_NS(TBorderStyle)

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
                 poMainFormCenter, poOwnerFormCenter };
Q_ENUM_NS(TPosition)

// What changed of a list item.
enum TItemChange { ctText, ctImage, ctState };
Q_ENUM_NS(TItemChange)

}  // namespace ControlTypes

Q_DECLARE_OPERATORS_FOR_FLAGS(ControlTypes::TShiftState)

using ControlTypes::TAlignment;
using ControlTypes::TItemChange;
using ControlTypes::TBorderStyle;
using ControlTypes::TMouseButton;
using ControlTypes::TPosition;
using ControlTypes::TShiftState;
using ControlTypes::TTextLayout;

// Sender, Button, Shift, X, Y.
using TMouseEvent = TEvent<TPersistent*, TMouseButton, TShiftState, int, int>;
// Sender, Shift, X, Y.
using TMouseMoveEvent = TEvent<TPersistent*, TShiftState, int, int>;
