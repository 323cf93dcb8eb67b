// Registers the record maintenance windows that other code opens by class name.
#pragma once

void RegisterScreenForms();
