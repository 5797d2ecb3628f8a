/*
 * Checks the evaluator's special forms through Run: setq, defun and lambda, conditionals, loops,
 * and/or, quote, eval and apply. It also checks their argument-count and type errors as
 * ErrorReport formats them. Variables set by one Run stay set for the next, so later expectations
 * read values an earlier Run left.
 */
#include "tests/platform/lisp/lisp_fixture.h"

namespace {

TEST_F(LispTest, SetqSetsEachPairAndAnswersTheLastValue) {
  // Pairs are set left to right, so b sees the new a, and setq answers the last value, (1 2).
  EXPECT_EQ(Run("(setq a 1 b (+ a 1) c (list a b))"), "(1 2)");
  EXPECT_EQ(Run("(list a b c)"), "(1 2 (1 2))");
  EXPECT_EQ(Run("(setq a)"), ErrorReport("too few arguments"));
  // Each target must be a symbol.
  EXPECT_EQ(Run("(setq 5 1)"), ErrorReport("bad argument type: symbolp 5"));
}

TEST_F(LispTest, DefunBindsParametersAndLocalsOnlyForTheCall) {
  Run("(setq x 'outer y 'outer)");
  // Parameters come before the slash and locals after it; defun answers the name in upper case.
  EXPECT_EQ(Run("(defun f (x / y) (setq y (* x 2)) (list x y))"), "F");
  EXPECT_EQ(Run("(f 4)"), "(4 8)");
  // Both the parameter x and the local y are restored after the call.
  EXPECT_EQ(Run("(list x y)"), "(OUTER OUTER)");
  EXPECT_EQ(Run("(f)"), ErrorReport("too few arguments"));
  EXPECT_EQ(Run("(f 1 2)"), ErrorReport("too many arguments"));
  // The binding is undone when the body fails, too.
  Run("(defun g (x) (car x))");
  // (car 5) fails, and x reading OUTER afterwards shows the binding was unwound.
  Run("(g 5)");
  EXPECT_EQ(Run("x"), "OUTER");
}

TEST_F(LispTest, DynamicBindingIsSeenByCalledFunctions) {
  Run("(defun show () v) (defun outer (v) (show))");
  // show has no v of its own and reads the v that outer bound, because bindings are dynamic.
  EXPECT_EQ(Run("(outer 7)"), "7");
}

TEST_F(LispTest, CommandDefunsArePlainFunctions) {
  EXPECT_EQ(Run("(defun c:wall () (princ \"wall\") 3)"), "C:WALL");
  // The printed "wall" comes first, then the echoed value 3.
  EXPECT_EQ(Run("(c:wall)"), "wall3");
}

TEST_F(LispTest, LambdaMakesAFunctionValue) {
  EXPECT_EQ(Run("((lambda (a b) (+ a b)) 1 2)"), "3");
  // A quoted lambda list serves as a function for mapcar.
  EXPECT_EQ(Run("(mapcar '(lambda (x) (* x x)) '(1 2 3))"), "(1 4 9)");
  EXPECT_EQ(Run("(mapcar (lambda (x) (1+ x)) '(1 2))"), "(2 3)");
  EXPECT_EQ(Run("(type (lambda () 1))"), "USUBR");
}

TEST_F(LispTest, ConditionalsPickTheirBranch) {
  EXPECT_EQ(Run("(if t 1 2)"), "1");
  EXPECT_EQ(Run("(if nil 1 2)"), "2");
  EXPECT_EQ(Run("(if nil 1)"), "nil");
  EXPECT_EQ(Run("(if t)"), ErrorReport("too few arguments"));
  EXPECT_EQ(Run("(cond ((= 1 2) 'a) ((= 1 1) 'b 'c) (t 'd))"), "C");
  EXPECT_EQ(Run("(cond ((+ 1 2)))"), "3");  // a clause without a body answers its test
  EXPECT_EQ(Run("(cond (nil 1))"), "nil");
  EXPECT_EQ(Run("(progn 1 2 3)"), "3");
  EXPECT_EQ(Run("(progn)"), "nil");
}

TEST_F(LispTest, LoopsRepeatTheirBody) {
  // Two echoes: setq answers 0, and while answers its body's last value, the final i of 4; s sums
  // 0+1+2+3.
  EXPECT_EQ(Run("(setq i 0 s 0) (while (< i 4) (setq s (+ s i) i (1+ i)))"), "04");
  EXPECT_EQ(Run("s"), "6");
  EXPECT_EQ(Run("(while nil 1)"), "nil");
  // repeat answers its body's last value, 5×2 = 10.
  EXPECT_EQ(Run("(setq n 0) (repeat 5 (setq n (+ n 2)))"), "010");
  EXPECT_EQ(Run("(repeat 0 1)"), "nil");
  EXPECT_EQ(Run("(repeat 1.5 1)"), ErrorReport("bad argument type: fixnump: 1.5"));
  // Echoes KEPT, prints 1 2 3, then echoes the last princ's value 3; e is rebound per element and
  // restored.
  EXPECT_EQ(Run("(setq e 'kept) (foreach e '(1 2 3) (princ e))"), "KEPT1233");
  EXPECT_EQ(Run("e"), "KEPT");
  EXPECT_EQ(Run("(foreach e nil 1)"), "nil");
}

TEST_F(LispTest, AndOrAnswerTOrNil) {
  EXPECT_EQ(Run("(and 1 2)"), "T");
  EXPECT_EQ(Run("(and 1 nil (car 1))"), "nil");  // stops at the first nil
  EXPECT_EQ(Run("(and)"), "T");
  // or stops at 2 without evaluating (car 1), yet answers T rather than 2.
  EXPECT_EQ(Run("(or nil 2 (car 1))"), "T");
  EXPECT_EQ(Run("(or)"), "nil");
}

TEST_F(LispTest, QuoteAndEvalAndApply) {
  EXPECT_EQ(Run("(quote (a b))"), "(A B)");
  EXPECT_EQ(Run("(eval '(+ 1 2))"), "3");
  EXPECT_EQ(Run("(apply '+ '(1 2 3))"), "6");
  EXPECT_EQ(Run("(apply 'max (list 1 5 2))"), "5");
  // mapcar stops at the shorter list: 1+10 and 2+20.
  EXPECT_EQ(Run("(mapcar '+ '(1 2 3) '(10 20))"), "(11 22)");
  EXPECT_EQ(Run("(apply 5 nil)"), ErrorReport("bad function: 5"));
  // The head is evaluated to 3, which is no function.
  EXPECT_EQ(Run("((+ 1 2))"), ErrorReport("bad function: 3"));
}

}  // namespace
