#pragma once

// Binding: values that tell who is watching when they change, and bindings that keep a text or an
// image showing such a value, through a value adapter picked by name.
//
//   Binding::Observable<Amount> coins;
//   Binding::TextBinding label(coins, counterText, adapters, "AmountToStringAdapter");
//   coins.Set(Amount(1500.0));   // the text now reads "1.50k"
//
// Entry points: Observable<T> (a value with change listeners), ObservableList<T> (a list that
// announces additions and clearing), ValueAdapters (converters registered by name), TextBinding and
// ImageBinding (a text or image kept up to date until the binding goes). Nothing is polled: work is
// done only when a value changes, so a steady frame costs nothing here. Main thread only.
// Builds on: Inject (signals and subscriptions), Engine (texts and images).

#include <Binding/ImageBinding.h>
#include <Binding/Observable.h>
#include <Binding/ObservableList.h>
#include <Binding/TextBinding.h>
#include <Binding/ValueAdapters.h>
