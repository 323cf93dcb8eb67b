// The record maintenance windows opened by class name (lists and edit
// windows of every business class).
#pragma once

void RegisterScreenForms();
