// shared look of the game screens
