-- The client's giant robots on the game's own rules: dressing per type, the format's scale and
-- "Desde", the pose following the published attributes, the phases that hide and wake them,
-- the fusion order, slow machines and the see-through robot in front of the camera.
local DT = 1 / 60

local J = compilar("motor/juego", getfenv())()
local W = J.W

-- A stand-in detail level the test can lower.
local calidad = { nivel = 3 }
do
	local m = W.cliente:FindFirstChild("Calidad")
	if m == nil then
		m = W.nuevo("ModuleScript")
		m.Name = "Calidad"
		m.Parent = W.cliente
	end
	W.modulos[m] = calidad
end

J.empezar()
local RS = W.servicio("ReplicatedStorage")
local Config = W.requerir(W.compartido.Config)
local Zevozuv = W.requerir(W.compartido.Zevozuv)
local Robot = W.requerir(W.compartido.Robot)
local Animador = W.requerir(W.cliente.Animador)
local Flota = W.requerir(W.cliente.Flota)
local CFrame, Vector3 = W.geo.CFrame, W.geo.Vector3
local marcador = RS.Partida
local robots = W.espacio.Robots
local vulcano = robots.Vulcano

local function pasos(n)
	for _ = 1, n do
		J.paso(DT, 0, 0)
	end
end

local function ahora()
	return W.espacio:GetServerTimeNow()
end

-- Armour pieces of a model: parts welded to one of its bones.
local function piezasDe(modelo)
	local lista = {}
	for _, p in modelo:GetChildren() do
		local u = p:FindFirstChild("Union")
		if u and u.Part0 and u.Part0.Parent == modelo and u.Part0:FindFirstChild("Giro") then
			table.insert(lista, p)
		end
	end
	return lista
end

local function conNombre(modelo, nombre)
	local lista = {}
	for _, p in piezasDe(modelo) do
		if p.Name == nombre then
			table.insert(lista, p)
		end
	end
	return lista
end

pasos(3)

caso("cada tipo se viste: piezas soldadas a los huesos, reactor y armas de luz", function()
	for _, tipo in Zevozuv.Lista do
		vulcano:SetAttribute("Zelan", tipo.id)
		pasos(2)
		local piezas = piezasDe(vulcano)
		cierto(#piezas > 40, tipo.id .. ": piezas " .. #piezas)
		local visibles, version = Animador.piezas(1)
		cierto(#visibles > 40, tipo.id .. ": visibles " .. #visibles)
		cierto(version > 0, tipo.id .. ": versión")
		cierto(#conNombre(vulcano, "Reactor") > 0, tipo.id .. ": reactor")
		-- The light rings on the forearms only with the plasma sword.
		for _, p in conNombre(vulcano, "Arma") do
			igual(p.Transparency, 1, tipo.id .. ": Arma sin espada")
		end
	end
	-- Dressing again replaces the armour instead of piling it up.
	vulcano:SetAttribute("Zelan", "sumo")
	pasos(1)
	local n = #piezasDe(vulcano)
	local _, v1 = Animador.piezas(1)
	vulcano:SetAttribute("Zelan", "espada")
	pasos(1)
	vulcano:SetAttribute("Zelan", "sumo")
	pasos(1)
	igual(#piezasDe(vulcano), n, "piezas tras vestir dos veces")
	local _, v2 = Animador.piezas(1)
	cierto(v2 > v1, "la versión cambia")

	-- Both robots changed at once (a new match): one is dressed per frame.
	local glaciar = robots.Glaciar
	local _, g1 = Animador.piezas(2)
	vulcano:SetAttribute("Zelan", "espada")
	glaciar:SetAttribute("Zelan", if glaciar:GetAttribute("Zelan") == "sumo" then "espada" else "sumo")
	pasos(1)
	local _, v3 = Animador.piezas(1)
	local _, g2 = Animador.piezas(2)
	cierto((v3 > v2) ~= (g2 > g1), "uno solo se viste en el primer cuadro")
	pasos(1)
	local _, v4 = Animador.piezas(1)
	local _, g3 = Animador.piezas(2)
	cierto(v4 > v2 and g3 > g1, "el otro en el siguiente")

	vulcano:SetAttribute("Zelan", "espada")
	vulcano:SetAttribute("Ef_espada", ahora() + 5)
	pasos(1)
	local armas = conNombre(vulcano, "Arma")
	cierto(#armas > 0, "espada tiene anillos")
	for _, p in armas do
		cierto(p.Transparency < 1, "Arma con espada se ve")
	end
	vulcano:SetAttribute("Ef_espada", nil)
	pasos(1)
	igual(armas[1].Transparency, 1, "Arma se apaga al terminar")
end)

caso("el formato escala piezas y huesos, y Desde oculta lo que sobra", function()
	vulcano:SetAttribute("Zelan", "espada")
	local tamanos = {}
	for _, f in { 4, 8, 2 } do
		vulcano:SetAttribute("Formato", f)
		pasos(1)
		local s = Config.Formatos[f].escala
		igual(Animador.escala(1), s, "escala " .. f)
		local motor = vulcano.Torso.Giro
		cerca(motor.C0.Position.Y, (Robot.Reposos.espada.Torso.Position * s).Y, 1e-3, "hueso escalado " .. f)
		local ocultas, conDesde = 0, 0
		for _, p in piezasDe(vulcano) do
			local desde = p:GetAttribute("Desde")
			if desde then
				conDesde += 1
				if desde > f then
					igual(p.Transparency, 1, `Desde {desde} en formato {f}`)
					ocultas += 1
				end
			end
			tamanos[p] = tamanos[p] or {}
			tamanos[p][f] = p.Size
		end
		cierto(conDesde > 0, "hay piezas con Desde")
		if f == 8 then
			igual(ocultas, 0, "en formato 8 nada se oculta por Desde")
		elseif f == 2 then
			cierto(ocultas > 0, "en formato 2 algo se oculta")
		end
	end
	for p, t in tamanos do
		cerca(t[8].X / t[2].X, 1.14 / 0.86, 1e-3, "proporción de tamaños " .. p.Name)
		break
	end
	vulcano:SetAttribute("Formato", 4)
	pasos(1)
end)

caso("la postura sigue el estado publicado", function()
	local lugar0 = vulcano:GetAttribute("Lugar")
	local raiz = vulcano.Raiz
	local function brazoD()
		return vulcano.BrazoD.Giro.C0.LookVector
	end
	pasos(60)
	local guardia = brazoD()
	for _, c in {
		-- { attribute, value as seconds from now, bone checked, what to see }
		{ "GolpeD", -0.35, "BrazoD" },
		{ "GolpeI", -0.3, "BrazoI" },
	} do
		local antes = vulcano[c[3]].Giro.C0.LookVector
		vulcano:SetAttribute(c[1], ahora() + c[2])
		pasos(1)
		local despues = vulcano[c[3]].Giro.C0.LookVector
		cierto((despues - antes).Magnitude > 0.1, c[1] .. " mueve " .. c[3])
		vulcano:SetAttribute(c[1], -100)
		pasos(1)
	end
	cerca(brazoD(), guardia, 1e-3, "vuelve a la guardia")

	-- A short move is smoothed, a long one is a jump.
	local base = raiz.CFrame.Position
	vulcano:SetAttribute("Lugar", lugar0 * CFrame.new(0, 0, -30))
	pasos(1)
	local paso1 = (raiz.CFrame.Position - base).Magnitude
	cierto(paso1 > 1 and paso1 < 15, "se acerca suave: " .. paso1)
	pasos(90)
	cerca((raiz.CFrame.Position - base).Magnitude, 30, 0.5, "llega al lugar")
	vulcano:SetAttribute("Lugar", lugar0 * CFrame.new(0, 0, -200))
	pasos(1)
	cerca(Animador.lugar(1).Position, (lugar0 * CFrame.new(0, 0, -200)).Position, 1e-3, "salta lejos")
	vulcano:SetAttribute("Lugar", lugar0)
	pasos(60)

	-- Jump: 75 up at the top of the arc, less what the tucked legs take off the hip's height.
	local y0 = raiz.CFrame.Position.Y
	vulcano:SetAttribute("Salto", ahora() - 1.05 / 2)
	pasos(1)
	local alto = raiz.CFrame.Position.Y - y0
	cierto(alto > 60 and alto <= 75.01, "altura del salto " .. alto)
	vulcano:SetAttribute("Salto", -100)
	pasos(1)

	-- Shield: team light, a stronger one with the energy "Escudos", white under "espejo".
	local escudo = vulcano.Escudo
	for _, c in {
		{ 1, false, 0.5 },
		{ table.find(Config.Energias, "Escudos"), false, 0.25 },
		{ 1, true, 0.1 },
	} do
		vulcano:SetAttribute("Energia", c[1])
		vulcano:SetAttribute("Escudo", true)
		vulcano:SetAttribute("Ef_espejo", if c[2] then ahora() + 5 else nil)
		pasos(40)
		cerca(escudo.Transparency, c[3], 1e-3, "escudo " .. tostring(c[1]) .. tostring(c[2]))
	end
	vulcano:SetAttribute("Ef_espejo", nil)
	vulcano:SetAttribute("Escudo", false)
	vulcano:SetAttribute("Energia", 1)
	pasos(40)
	igual(escudo.Transparency, 1, "escudo apagado")

	-- Broken parts smoke; burning lights the torso.
	for parte, hueso in { piernas = "PiernaI", brazoD = "AntebrazoD", escudo = "Torso" } do
		local humo = vulcano[hueso].Humo
		igual(humo.Enabled, false, parte .. " sin romper")
		vulcano:SetAttribute("Rota_" .. parte, true)
		pasos(1)
		igual(humo.Enabled, true, parte .. " rota humea")
		vulcano:SetAttribute("Rota_" .. parte, nil)
		pasos(1)
		igual(humo.Enabled, false, parte .. " reparada")
	end
	vulcano:SetAttribute("Ef_ardiendo", ahora() + 2)
	pasos(1)
	igual(vulcano.Torso.Fuego.Enabled, true, "ardiendo")
	vulcano:SetAttribute("Ef_ardiendo", nil)
	pasos(1)
	igual(vulcano.Torso.Fuego.Enabled, false, "ya no arde")
end)

caso("jabalina lanzada, tambor que gira y robot aturdido", function()
	vulcano:SetAttribute("Zelan", "lanza")
	pasos(1)
	local jabalinas = conNombre(vulcano, "Jabalina")
	cierto(#jabalinas > 0, "el Dragón lleva jabalina")
	for _, c in {
		-- { seconds since the technique, hidden }
		{ 0.3, false },
		{ 1, true },
		{ 2.9, true },
		{ 3.5, false },
	} do
		vulcano:SetAttribute("Tecnica", ahora() - c[1])
		pasos(1)
		for _, p in jabalinas do
			igual(p.Transparency == 1, c[2], "jabalina a los " .. c[1] .. " s")
		end
	end
	vulcano:SetAttribute("Tecnica", -100)

	vulcano:SetAttribute("Zelan", "metralleta")
	pasos(1)
	local tambor = conNombre(vulcano, "Tambor")[1]
	cierto(tambor ~= nil, "el Vendaval lleva tambor")
	local quieto = tambor.Union.C0
	pasos(10)
	cerca(tambor.Union.C0.UpVector, quieto.UpVector, 1e-4, "quieto sin disparar")
	vulcano:SetAttribute("GolpeI", ahora())
	pasos(20)
	cierto((tambor.Union.C0.UpVector - quieto.UpVector).Magnitude > 0.05, "gira al disparar")
	vulcano:SetAttribute("GolpeI", -100)

	local arriba = vulcano.Raiz.CFrame.UpVector
	cerca(arriba.Y, 1, 1e-4, "derecho")
	vulcano:SetAttribute("Ef_aturdido", ahora() + 3)
	pasos(7)
	cierto(vulcano.Raiz.CFrame.UpVector.Y < 0.9999, "aturdido se tambalea")
	vulcano:SetAttribute("Ef_aturdido", nil)
	pasos(1)
	cerca(vulcano.Raiz.CFrame.UpVector.Y, 1, 1e-4, "derecho otra vez")
	vulcano:SetAttribute("Zelan", "espada")
	pasos(1)
end)

caso("fases: duermen en tanques y zords, aparecen por grupos en la fusión", function()
	J.depurar("tanques")
	pasos(3)
	igual(J.fase(), "tanques")
	for b = 1, 2 do
		cierto(robots:FindFirstChild(Config.Equipos[b].id).Raiz.CFrame.Position.Y < -800, "duerme bajo el suelo " .. b)
		igual(#(Animador.piezas(b)), 0, "sin piezas visibles " .. b)
	end
	igual(vulcano.Escudo.Transparency, 1, "sin escudo dormido")

	J.depurar("fusion")
	pasos(2)
	igual(J.fase(), "fusion")
	cierto(vulcano.Raiz.CFrame.Position.Y > 0, "despierta")
	igual(#(Animador.piezas(1)), 0, "al empezar no se ve nada")
	local formato = vulcano:GetAttribute("Formato")
	local grupos = Config.Formatos[formato].zords
	-- The first group to dock shows before the others.
	local primero = if #grupos == 2 then 1 else 2
	local llega = Flota.llegada(primero, #grupos)
	pasos(math.ceil(llega / DT) + 2)
	local frame = Animador.parte(1, grupos[primero][1])
	cierto(frame ~= nil, "hueso del grupo")
	local n = #(Animador.piezas(1))
	cierto(n > 0, "el primer grupo aparece")
	local otro = if primero == 1 then 2 else 1
	for _, rol in grupos[otro] do
		local hueso = vulcano[Robot.Grupos[rol][1]]
		for _, p in piezasDe(vulcano) do
			if p.Union.Part0 == hueso then
				igual(p.Transparency, 1, "el otro grupo aún no: " .. rol)
			end
		end
	end
	pasos(math.ceil(8 / DT))
	J.depurar("robots")
	pasos(2)
	cierto(#(Animador.piezas(1)) > n, "en robots se ve todo")
end)

caso("orden de llegada de la fusión por formato", function()
	for _, c in {
		-- { format, groups in arrival order }
		{ 2, { 1, 2 } },
		{ 4, { 2, 1, 3, 4 } },
		{ 8, { 2, 1, 3, 4, 5, 6, 7, 8 } },
	} do
		local n = #Config.Formatos[c[1]].zords
		for k = 2, #c[2] do
			cierto(Flota.llegada(c[2][k - 1], n) < Flota.llegada(c[2][k], n), `formato {c[1]}: {c[2][k - 1]} antes que {c[2][k]}`)
		end
		cierto(Flota.llegada(c[2][#c[2]], n) <= 8, `formato {c[1]}: todos llegan antes del fin`)
	end
end)

caso("máquinas lentas: sin detalles menores de 90", function()
	-- The armour alone: weapons the match mounts from the arsenal are not part of this case.
	vulcano:SetAttribute("Arsenal", "")
	vulcano:SetAttribute("Zelan", "sumo")
	pasos(1)
	local densas = #piezasDe(vulcano)
	calidad.nivel = 1
	vulcano:SetAttribute("Zelan", "condor")
	pasos(1)
	vulcano:SetAttribute("Zelan", "sumo")
	pasos(1)
	local ligeras = piezasDe(vulcano)
	cierto(#ligeras < densas, `menos piezas: {#ligeras} < {densas}`)
	local escala = Animador.escala(1)
	for _, p in ligeras do
		local s = p.Size / escala
		-- Hidden pieces are not drawn: only visible small details must go.
		local chica = (p.Name == "Part" or p.Name == "Wedge") and p.Transparency < 1
			and p.Material ~= W.Enum.Material.Neon and s.X * s.Y * s.Z < 89
		cierto(not chica, "quedó un detalle de " .. (s.X * s.Y * s.Z))
	end
	calidad.nivel = 3
end)

caso("un robot entre la cámara y el vehículo se vuelve transparente", function()
	pasos(1)
	local centro = vulcano.Raiz.CFrame.Position
	local camara = centro + Vector3.new(0, 0, 100)
	for _, c in {
		-- { vehicle, see-through }
		{ centro - Vector3.new(0, 0, 100), true },
		{ centro - Vector3.new(0, 0, 10), false }, -- the robot is behind 80 % of the line
		{ centro + Vector3.new(200, 0, 0), false },
		{ nil, false },
	} do
		Animador.despejar(CFrame.new(camara), c[1])
		pasos(1)
		local piezas = Animador.piezas(1)
		cierto(#piezas > 0, "piezas")
		local vidrio = 0
		for _, p in piezas do
			if p.Transparency >= 0.82 then
				vidrio += 1
			end
		end
		igual(vidrio == #piezas, c[2], "transparente " .. tostring(c[1]))
	end
	Animador.despejar(CFrame.new(camara), nil)
end)

caso("al final el ganador celebra y el perdedor cae de espaldas", function()
	J.depurar("fin")
	pasos(3)
	igual(J.fase(), "fin")
	local g = marcador:GetAttribute("Ganador")
	local perdedor = if g == 1 then 2 elseif g == 2 then 1 else nil
	pasos(240)
	for b = 1, 2 do
		local raiz = robots:FindFirstChild(Config.Equipos[b].id).Raiz
		local arriba = raiz.CFrame.UpVector
		if b == perdedor then
			cierto(arriba.Y < 0.2, "el perdedor está tendido " .. arriba.Y)
		else
			cierto(arriba.Y > 0.9, "de pie " .. b)
		end
	end
end)

caso("un modelo nuevo del robot se viste y se anima en lugar del viejo", function()
	J.depurar("espera")
	pasos(2)
	local viejo = robots.Glaciar
	local zelan = viejo:GetAttribute("Zelan")
	local nuevo = W.nuevo("Model")
	nuevo.Name = "Glaciar"
	local Cuerpo = W.requerir(W.compartido.Cuerpo)
	local c = Cuerpo.nuevo("Glaciar", Robot.Huesos, Robot.AlturaRaiz, CFrame.new(0, 0, -130))
	for _, h in c.modelo:GetChildren() do
		h.Parent = nuevo
	end
	nuevo.PrimaryPart = nuevo.Raiz
	for k, v in viejo.at do
		nuevo:SetAttribute(k, v)
	end
	viejo.Parent = nil
	nuevo.Parent = robots
	pasos(2)
	cierto(#piezasDe(nuevo) > 40, "el nuevo se viste")
	igual(Animador.lugar(2), nuevo:GetAttribute("Lugar"), "y se coloca")
	igual(zelan ~= nil, true, "tenía tipo")
	nuevo.Parent = nil
	viejo.Parent = robots
	pasos(2)
end)
